# The sales journals (26): accounts, documents, missing documents and debts.
Page rptGRNMarket Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(4) Left=20 Top=18 Width=555.5 Height=18 Caption="Журнал продаж" FontSize=12 FontBold=True Alignment=2
Label lbReport(2) Left=20 Top=44 Width=70 Height=14 Caption="Промежуток с" FontSize=9
Label lbReport(0) Left=90 Top=44 Width=60 Height=14 Caption="Начало" FontSize=9 FontBold=True
Label lbReport(1) Left=150 Top=44 Width=20 Height=14 Caption="по" FontSize=9
Label lbReport(3) Left=170 Top=44 Width=60 Height=14 Caption="Конец" FontSize=9 FontBold=True
Frame fmHeader Left=20 Top=66 Width=555.5 Height=26
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=26 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=29.3 Top=0 Width=80 Height=26 Caption="Номер" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=108.6 Top=0 Width=65 Height=26 Caption="Дата" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=172.9 Top=0 Width=180 Height=26 Caption="Клиент" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=352.2 Top=0 Width=80 Height=26 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=431.5 Top=0 Width=124 Height=26 Caption="Примечание" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=91.3 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=91.3 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=128.6 Top=91.3 Width=65 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData4(0) Left=192.9 Top=91.3 Width=180 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData5(0) Left=372.2 Top=91.3 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=451.5 Top=91.3 Width=124 Height=15 Caption=" " BorderStyle=1 Alignment=0
Frame fmFooter Left=20 Top=795 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
