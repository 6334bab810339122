# The works rating of cartridges (15): manufacturer, model, count, specification, one
# numbered row per model. The title lbReport(2) takes the rating window's caption.
Page rptRaiting Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=30 Width=555.5 Height=20 Caption="Рейтинг работ" FontSize=12 FontBold=True Alignment=2
Frame fmHeader Left=20 Top=60 Width=556.0 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=40 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=39.3 Top=0 Width=140 Height=24 Caption="Производитель" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=178.6 Top=0 Width=200 Height=24 Caption="Модель" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=377.9 Top=0 Width=60 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=437.2 Top=0 Width=117.8 Height=24 Caption="Спецификация" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=83.3 Width=40 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=59.3 Top=83.3 Width=140 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=198.6 Top=83.3 Width=200 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=397.9 Top=83.3 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=457.2 Top=83.3 Width=117.8 Height=15 Caption=" " BorderStyle=1
Frame fmFooter Left=20 Top=790.0 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
