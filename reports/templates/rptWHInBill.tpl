# The transfer between warehouses printed as the issue statement (report 14): the title
# and the route line the builder fills on every page, the column captions, the designed
# first row, and the hidden signature frame with the sum in words under the total.
Page rptWHInBill Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20.25 Top=18 Width=531.75 Height=20 Caption="Ведомость выдачи товарно-материальных ценностей №" FontSize=13.5 FontBold=True Alignment=2
Label lbReport(6) Left=20.25 Top=42 Width=531.75 Height=17 Caption="" FontSize=12 Alignment=2
Frame fmHeader Left=20.25 Top=64.5 Width=533.25 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=31.5 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(21) Left=30.75 Top=0 Width=110.25 Height=24 Caption="Группа" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(22) Left=140.25 Top=0 Width=210.75 Height=24 Caption="Комплектующая" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(23) Left=350.25 Top=0 Width=43.5 Height=24 Caption="ед.изм." BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(24) Left=393 Top=0 Width=47.25 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(0) Left=439.5 Top=0 Width=45 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(1) Left=483.75 Top=0 Width=49.5 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontSize=9.75
End
Label lbData1(0) Left=20.25 Top=87.75 Width=31.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=51 Top=87.75 Width=110.25 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=160.5 Top=87.75 Width=210.75 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=370.5 Top=87.75 Width=43.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData5(0) Left=413.25 Top=87.75 Width=47.25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData6(0) Left=459.75 Top=87.75 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData7(0) Left=504 Top=87.75 Width=49.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Frame frSign Left=20.25 Top=600 Width=531.75 Height=77.25 Visible=False
  Label lDat(0) Left=0 Top=0 Width=531.75 Height=26 Caption="ТМЦ на сумму " FontSize=10 FontBold=True
  Label lRep(11) Left=0 Top=36 Width=60 Height=14 Caption="Выдал" FontSize=10 Alignment=1
  Line lnSign(0) X1=64 Y1=48 X2=180 Y2=48
  Label lRep(13) Left=92 Top=50 Width=60 Height=10 Caption="(подпись)" FontSize=6 Alignment=2
  Label lDat(11) Left=184 Top=36 Width=90 Height=14 Caption="" FontSize=10
  Label lRep(12) Left=276 Top=36 Width=60 Height=14 Caption="Получил" FontSize=10 Alignment=1
  Line lnSign(1) X1=340 Y1=48 X2=456 Y2=48
  Label lRep(14) Left=368 Top=50 Width=60 Height=10 Caption="(подпись)" FontSize=6 Alignment=2
  Label lDat(12) Left=460 Top=36 Width=71.75 Height=14 Caption="" FontSize=10
End
Frame fmFooter Left=20.25 Top=790 Width=533.25 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=283.25 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
