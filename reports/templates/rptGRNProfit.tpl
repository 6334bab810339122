# The profit from sales (43), landscape.
Page rptGRNProfit Width=823.5 Height=595.5 Orientation=2 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(4) Left=20 Top=18 Width=783.5 Height=18 Caption="Прибыль от реализации" FontSize=12 FontBold=True Alignment=2
Label lbReport(2) Left=20 Top=44 Width=70 Height=14 Caption="Промежуток с" FontSize=9
Label lbReport(0) Left=90 Top=44 Width=60 Height=14 Caption="Начало" FontSize=9 FontBold=True
Label lbReport(1) Left=150 Top=44 Width=20 Height=14 Caption="по" FontSize=9
Label lbReport(3) Left=170 Top=44 Width=60 Height=14 Caption="Конец" FontSize=9 FontBold=True
Frame fmHeader Left=20 Top=66 Width=783.5 Height=26
  Label lbReportF(0) Left=0 Top=0 Width=25 Height=26 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=24.3 Top=0 Width=70 Height=26 Caption="Документ" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=93.6 Top=0 Width=55 Height=26 Caption="Дата" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(3) Left=147.9 Top=0 Width=85 Height=26 Caption="Обозначение" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(4) Left=232.2 Top=0 Width=160 Height=26 Caption="Название" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(5) Left=391.5 Top=0 Width=45 Height=26 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(6) Left=435.8 Top=0 Width=55 Height=26 Caption="Цена вх" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(7) Left=490.1 Top=0 Width=60 Height=26 Caption="Сумма вх" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(8) Left=549.4 Top=0 Width=55 Height=26 Caption="Цена вых" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(9) Left=603.7 Top=0 Width=60 Height=26 Caption="Сумма вых" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(10) Left=663 Top=0 Width=60 Height=26 Caption="Прибыль" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(11) Left=722.3 Top=0 Width=61.2 Height=26 Caption="Рент-сть" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=91.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=91.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=113.6 Top=91.3 Width=55 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData4(0) Left=167.9 Top=91.3 Width=85 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData5(0) Left=252.2 Top=91.3 Width=160 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData6(0) Left=411.5 Top=91.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=455.8 Top=91.3 Width=55 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData8(0) Left=510.1 Top=91.3 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData9(0) Left=569.4 Top=91.3 Width=55 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData10(0) Left=623.7 Top=91.3 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData11(0) Left=683 Top=91.3 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData12(0) Left=742.3 Top=91.3 Width=61.2 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame fmFooter Left=20 Top=567 Width=783.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=533.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
